#pragma once
// Where the read-only assets are. The asset reader (engine::Runtime::Assets()) resolves relative paths
// against the asset folders itself, so the prefix is empty and config files are read as
// AppAssetsPath() + "GameData/" + file name.

#include <string>

class MyUtils
{
public:
    static std::string AppAssetsPath() { return {}; }
};
