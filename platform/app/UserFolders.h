#pragma once
#include <filesystem>
#include <functional>

// Where the XDG base-directory and user-directory rules put the game's files. An environment
// value that is empty or not an absolute path is ignored, as the rules say, so nothing ever lands
// relative to the working folder or at the root.
namespace UserFolders {

// Reads an environment variable (nullptr when unset); tests pass their own.
using Environment = std::function<const char*(const char* name)>;
Environment ProcessEnvironment();

// $HOME when absolute, else the account's home folder; empty when none is known.
std::filesystem::path Home(const Environment& env);
// $XDG_DATA_HOME/veldrano, else <home>/.local/share/veldrano; empty when no home is known.
std::filesystem::path DefaultDataFolder(const Environment& env);
// The XDG pictures folder (XDG_PICTURES_DIR in the environment or in user-dirs.dirs, else
// <home>/Pictures) when it exists and is not the home folder itself; empty otherwise.
std::filesystem::path PicturesFolder(const Environment& env);

} // namespace UserFolders
