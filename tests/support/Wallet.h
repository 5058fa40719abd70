#pragma once
// The gem balance as tests set and read it: the stored value the wallet works on.
#include "economy/GemWallet.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"

inline constexpr const char* kGemBalanceKey = "TotalGems";

// The stored balance; 0 when there is none yet.
inline int StoredGems() {
    return Prefs::GetInt(kGemBalanceKey, 0);
}
inline void StoreGems(int gems) {
    Prefs::SetInt(kGemBalanceKey, gems);
}
inline bool HasStoredGems() {
    return Prefs::HasKey(kGemBalanceKey);
}

// Stores a balance and has the scene's wallet show it, as a change made elsewhere would be picked up.
inline void SetWalletBalance(int gems) {
    StoreGems(gems);
    GemWallet::Current()->UpdateGems();
}

// A wallet on a new scene object of its own, over a stored balance.
inline GemWallet& MakeWallet(int balance) {
    StoreGems(balance);
    return GameObject::Create("Wallet").AddComponent<GemWallet>();
}
