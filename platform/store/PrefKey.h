#pragma once
#include <string>

#include "platform/store/Prefs.h"

// A stored preference declared once: its key, the type its value is kept as (the type names the
// struct) and the value read while it is absent.
struct IntPref {
    const char* name;
    int fallback = 0;

    int Get() const { return Prefs::GetInt(name, fallback); }
    void Set(int value) const { Prefs::SetInt(name, value); }
    bool Stored() const { return Prefs::HasKey(name); }
};

struct TextPref {
    const char* name;
    const char* fallback = "";

    std::string Get() const { return Prefs::GetString(name, fallback); }
    void Set(const std::string& value) const { Prefs::SetString(name, value); }
    bool Stored() const { return Prefs::HasKey(name); }
};
