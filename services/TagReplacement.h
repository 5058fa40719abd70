#pragma once
#include <string>

// A placeholder of a localised text and what takes its place ("{gems}" and "25").
struct TagReplacement {
    std::string tag;
    std::string value;
};
