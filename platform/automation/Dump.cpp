/*
 * Gathers the state of the run into one JSON object and writes it to a file. Other layers register
 * callbacks by name, and Build calls them at the moment of the dump, so the values are current
 * rather than those at registration. Clock, preferences and scene objects are read directly from
 * Time, Prefs and World.
 */
#include "platform/automation/Dump.h"

#include <fstream>
#include <map>
#include <variant>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"

namespace {
// Built on first use, so a section can be registered during static initialization whatever the
// order of the source files.
std::map<std::string, Dump::Section>& Sections() {
    static std::map<std::string, Dump::Section> s;
    return s;
}

// Both an unregistered name and an empty function give null, which keeps the key present in the
// dump.
nlohmann::ordered_json SectionOrNull(const std::string& name) {
    const auto it = Sections().find(name);
    return it != Sections().end() && it->second ? it->second() : nlohmann::ordered_json();
}

nlohmann::ordered_json StoredValues() {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& entry : Prefs::All())
        std::visit([&](const auto& v) { p[entry.first] = v; }, entry.second);
    return p;
}

nlohmann::ordered_json Objects() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& o : World::Get().objects()) {
        // An object marked for destruction stays in the world's list until it is freed, so it is
        // left out here.
        if (o->destroyed()) continue;
        nlohmann::ordered_json j;
        j["path"] = o->Path();
        j["active"] = o->activeInHierarchy();
        j["pos"] = Dump::Vec(o->transform().position());
        j["scale"] = Dump::Vec(o->transform().localScale());
        list.push_back(std::move(j));
    }
    return list;
}
} // namespace

namespace Dump {
void SetSection(const std::string& name, Section fn) {
    Sections()[name] = std::move(fn);
}
void ClearSections() {
    Sections().clear();
}

nlohmann::ordered_json Build() {
    nlohmann::ordered_json d;
    d["frame"] = Time::frameCount();
    d["time"] = Time::realtimeSinceStartup();
    d["scene"] = World::Get().activeSceneName();
    d["state"] = SectionOrNull("state");
    d["timeScale"] = Time::timeScale();
    d["score"] = SectionOrNull("score");
    d["prefs"] = StoredValues();
    for (const char* name : {"road", "arrow", "ball", "camera"})
        d[name] = SectionOrNull(name);
    // Sections beyond the fixed ones come after them, in name order.
    static const char* fixed[] = {"state", "score", "road", "arrow", "ball", "camera"};
    // The map iterates in name order and ordered_json keeps insertion order, so the extra sections
    // come out sorted.
    for (const auto& [name, fn] : Sections()) {
        if (std::find(std::begin(fixed), std::end(fixed), name) != std::end(fixed)) continue;
        d[name] = fn ? fn() : nlohmann::ordered_json();
    }
    d["objects"] = Objects();
    return d;
}

bool Write(const std::filesystem::path& file, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write the dump file " + file.string();
        return false;
    }
    // Object names and stored strings may hold invalid UTF-8; the replace handler substitutes
    // those bytes, where the default one would throw and lose the dump.
    out << Build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return static_cast<bool>(out);
}
} // namespace Dump
