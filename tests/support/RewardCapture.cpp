/*
 * Installs a handler that keeps `shown` by reference, so the vector must outlive it.
 */
#include "support/RewardCapture.h"

void CaptureRewards(std::vector<DialogGate::Reward>& shown)
{
    DialogGate::SetRewardHandler(
        [&shown](const DialogGate::Reward& reward)
        {
            shown.push_back(reward);
            return true;
        });
}
