#include "services/SignInLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "services/GamesService.h"
#include "services/LocalizedLabels.h"

void SignInLabel::Awake() {
    if (!label) label = gameObject().GetComponent<Text>();
}

void SignInLabel::Update() {
    const GamesService* games = GamesService::Current();
    if (!games || !label) return;
    label->text = games->Authenticated() ? LocalizedLabels::TextOr("games_sign_out", "Sign Out")
                                         : LocalizedLabels::TextOr("games_sign_in", "Sign In");
}
