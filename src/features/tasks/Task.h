#pragma once
// One daily task: earn its number of seconds of the day-start income, counted in lifetime gold from the
// last reset. Need × 1000^ZeroNum seconds (ZeroNum counts powers of 1000 here). Open, then complete
// once lifetime gold is strictly above the target, then claimed; the reset of a new day opens it again.

#include "core/BigNumber.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dataconfig
{
struct TASK_DATA;
}

class Task
{
public:
    static constexpr const char* SAVE_KEY_TASK_TARGET = "taskTarget";
    static constexpr const char* SAVE_KEY_TASK_COMPLETE = "taskComplete";
    static constexpr const char* SAVE_KEY_TASK_CLAIMED = "taskClaimed";

    // Reads the task's saved target, completion and claim.
    explicit Task(const dataconfig::TASK_DATA* row);

    std::int32_t GetId() const { return m_id; }
    std::string GetSaveKeyTarget() const { return SAVE_KEY_TASK_TARGET + std::to_string(m_id); }
    std::string GetSaveKeyComplete() const { return SAVE_KEY_TASK_COMPLETE + std::to_string(m_id); }
    std::string GetSaveKeyClaimed() const { return SAVE_KEY_TASK_CLAIMED + std::to_string(m_id); }

    bool IsComplete() const { return m_isComplete; }
    bool IsClaimed() const { return m_isClaimed; }
    bool CanClaim() const { return m_isComplete && !m_isClaimed; }
    const BigNumber& GetTarget() const { return m_target; }

    // True when this call completed the task.
    bool CheckComplete();
    // Open again, with the target = baseline + income per second × the task's seconds.
    void Reset(const BigNumber& baseline);
    // Pays the diamonds, then the item, once: false (nothing paid) unless complete and not claimed. The
    // claimed flag is set and written first, so a second claim from inside the grant's events is
    // refused and the flag and the payment land in the same flush.
    bool Claim();

    std::int32_t GetRewardDiamondCount() const;
    std::int32_t GetRewardItemId() const;
    std::int32_t GetRewardItemCount() const;
    // What a claim pays as players count it: every diamond, the table's own and an award item of
    // diamonds together; and whether an award item of another kind comes on top.
    std::int32_t GetPaidDiamonds() const;
    bool HasOtherItemReward() const;

    // The gold to earn since the reset (target − baseline), cached until the next reset.
    BigNumber GetShowTarget();
    // (lifetime gold − baseline) ÷ GetShowTarget(); 1.0 is done. With nothing to earn (no income at the
    // reset) it reads 0 while open and just above 1 once complete, so the row never divides by zero.
    // At most 10^18 (a million to the third): the fill and the check only need to know it is done.
    double GetTargetComplete();
    static inline const BigNumber FAR_PAST_TARGET = BigNumber(1.0, 6);

private:
    std::int32_t m_id = 0;
    const dataconfig::TASK_DATA* m_taskData = nullptr;
    BigNumber m_target;
    bool m_isComplete = false;
    bool m_isClaimed = false;
    std::optional<BigNumber> m_showTarget;
};
