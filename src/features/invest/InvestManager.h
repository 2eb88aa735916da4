#pragma once
// Investments: one-off gold purchases of permanent bonuses, one per row of the investment table. A bought
// investment's bonus joins the Invest buffs; the list of bought ids is saved under "invest_data" and both
// stay until the next prestige clears them together. The panel shows the next ten not bought.

#include "core/Singleton.h"
#include "features/invest/Invest.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class InvestManager : public Singleton<InvestManager>
{
    friend class Singleton<InvestManager>;

public:
    static constexpr const char* SAVE_KEY_INVEST_DATA = "invest_data";
    // How many a one-press run considers at most.
    static constexpr std::int32_t ONE_KEY_COUNT = 99;

    // Reads the bought list; an absent or unreadable record is an empty list. Ids the table does not
    // know, and repeats, are dropped with a warning naming the key (their bonuses are the buff
    // record's business and stay as saved).
    void Init();

    // Pays the price and adds the bonus, or returns false and changes nothing when the wallet refuses.
    // With saveAndSendEvent, saves the list and sends GE_INVEST_CHANGED. The id must be one that
    // GetNotInvests returned; an id already bought is refused, since its bonus was added already.
    bool TryToInvest(std::int32_t id, bool saveAndSendEvent);
    // Writes the bought list, then sends GE_INVEST_CHANGED.
    void SaveAndSendEvent();
    // Buys the first ONE_KEY_COUNT open investments in table order while each is affordable, stopping at
    // the first refused; saves and announces once, also when nothing was bought. Returns how many it
    // bought.
    std::int32_t InvestOneKey();
    // The open investments in ascending id, at most count (all for a count of 0 or less).
    std::vector<Invest> GetNotInvests(std::int32_t count) const;
    // An investment is open and the wallet can pay the first one.
    bool CanInvest() const;
    // The prestige: every Invest buff dropped, the list emptied, saved and announced.
    void ClearAll();

    // Ids in the order bought.
    const std::vector<std::int32_t>& GetCompleteList() const { return m_completeList; }
    // Moves on whenever the bought list changes (and never goes back, across managers too), so a
    // listing can be kept until it does.
    static std::uint64_t Changes() { return s_changes; }
    bool IsInvested(std::int32_t id) const;

private:
    InvestManager() = default;

    std::vector<std::int32_t> m_completeList;
    // The same ids, for the membership tests of every listing.
    std::unordered_set<std::int32_t> m_completeSet;
    // Table rows before this one are all bought: nothing is sold back before ClearAll, so a listing
    // starts here instead of testing the bought rows again (late in a run most of the table is bought,
    // and the scripted player lists the offers at every press).
    mutable std::uint32_t m_firstOpenRow = 0;
    static inline std::uint64_t s_changes = 1;
};
