#pragma once
// Included by its layer path: the include check accepts it.
#include "other/Header.h"

#include <vector>
