#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

// The automation dump: one JSON object written at exit. Layers add the sections they own
// (road, ball, score ...); a section nobody supplies is null.
namespace Dump {
using Section = std::function<nlohmann::ordered_json()>;
void SetSection(const std::string& name, Section fn);
void ClearSections();
nlohmann::ordered_json Build();
bool Write(const std::filesystem::path& file, std::string* error);
// Vectors are written as [x, y, z].
template <class V> nlohmann::ordered_json Vec(const V& v) {
    return nlohmann::ordered_json::array({v.x, v.y, v.z});
}
} // namespace Dump
