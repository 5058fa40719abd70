#include "promotion/ScoreShare.h"

#include <string>

#include "gameplay/Records.h"
#include "platform/app/Application.h"
#include "promotion/StorePages.h"
#include "services/Sharing.h"

void ScoreShare::ShareText() {
    const StorePages* pages = StorePages::Current();
    const StoreLinks links = pages ? pages->storeLinks : StoreLinks{};
    Sharing::NativeShareCall("VELDRANO", " My Best Score is " + std::to_string(Records::GetBest()) + "\n" +
                                             links.ShareLink(Application::identifier()));
}
