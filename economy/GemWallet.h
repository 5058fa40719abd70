#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"

class Text;

// The gem wallet: the balance lives in the preference store under "TotalGems".
class GemWallet : public Behaviour {
  public:
    static GemWallet* Current() { return current_; }
    int totalGems = 0;
    std::vector<Text*> labels;

    void OnEnable() override { UpdateGems(); }
    void Start() override;
    void OnDestroy() override;

    void AddGems(int Gems);
    void DeductGems(int Gems);
    void ClearGems();
    void UpdateGems();
    // Adds gems to the wallet (a negative amount takes them); with the toast
    // "<gems> Gems are added Successfully". Without a wallet in the scene (between scenes, the
    // start-up) the gems still reach the store.
    static void GrantGems(int gems, bool withToast = false);

  private:
    void RepeatRefresh();
    static inline GemWallet* current_ = nullptr;
};
