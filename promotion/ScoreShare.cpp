#include "promotion/ScoreShare.h"

#include <string>

#include "promotion/EngagementActions.h"
#include "services/Sharing.h"
#include "gameplay/Records.h"
#include "platform/app/Application.h"

void ScoreShare::ShareText() {
    const EngagementActions* actions = EngagementActions::Get();
    const StoreLinks links = actions ? actions->storeLinks : StoreLinks{};
    Sharing::NativeShareCall("VELDRANO", " My Best Score is " + std::to_string(Records::GetBest()) + "\n" +
                                             links.ShareLink(Application::identifier()));
}
