#pragma once

#include <string>

namespace forms {

struct Column {
    std::string field;
    int width = 0;       ///< in pixels; 0 to go by the field
    std::string heading; ///< may have two lines
    int span = 1;        ///< the columns that the heading stands over, from this one on
};

} // namespace forms
