#pragma once
// Reaches a folder above its own: the include check must name this line.
#include "../other/Header.h"
