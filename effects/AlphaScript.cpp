/*
 * Each call adds a new AlphaTween to the object and passes it that same object and the settings,
 * which sets up the fade.
 */
#include "effects/AlphaScript.h"

#include "effects/AlphaTween.h"
#include "platform/engine/GameObject.h"

void AlphaScript::AlphFade(GameObject& TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                           iTween::EaseType easeType, bool ObjActive) {
    TweenObj.AddComponent<AlphaTween>().ApplyAlphaTween(TweenObj, AlphaTo, TweenTime, DelayTime, easeType,
                                                        ObjActive);
}
