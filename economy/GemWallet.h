#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"

class Text;

// The gem wallet: the balance lives in the preference store under "TotalGems".
class GemWallet : public Behaviour {
  public:
    static inline GemWallet* Instance = nullptr;
    int totalGems = 0;
    std::vector<Text*> labels;

    void OnEnable() override { UpdateGems(); }
    void Start() override;
    void OnDestroy() override;

    void AddGems(int Gems);
    void DeductGems(int Gems);
    void ClearGems();
    void UpdateGems();

  private:
    void RepeatRefresh();
};
