#pragma once

#include "Expression.h"

#include <vector>

namespace palette {

// The expressions the palette comes with: the recipes of the teacher's
// guide, each typed as its clicks and typing leave it, in the guide's order.
// Neighbouring pieces in one font and one position (on the line or raised)
// are one run. Built once from constant program data.
const std::vector<Expression>& ReadyExpressions();

} // namespace palette
