#pragma once
// The reward dialogs a test would see: every reward the game asks to show is appended to `shown`
// instead of opening a dialog, until the next static reset.

#include "core/DialogGate.h"

#include <vector>

void CaptureRewards(std::vector<DialogGate::Reward>& shown);
