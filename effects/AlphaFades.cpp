#include "effects/AlphaFades.h"

#include "effects/AlphaFade.h"
#include "platform/engine/GameObject.h"

void AlphaFades::AlphFade(GameObject& TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                          tween::EaseType easeType, bool ObjActive) {
    TweenObj.AddComponent<AlphaFade>().ApplyAlphaFade(TweenObj, AlphaTo, TweenTime, DelayTime, easeType,
                                                      ObjActive);
}
