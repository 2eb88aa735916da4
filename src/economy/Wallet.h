#pragma once
// The gold in the wallet and the lifetime total of gold earned. Every change marks the wallet, and the
// owner's tick turns the marks of a frame into one GE_GOLD_CHANGED. Only finite gold is ever held, so
// neither the purchases nor the save can be blocked by an infinite or NaN amount.

#include "core/BigNumber.h"

class Wallet
{
public:
    static constexpr const char* SAVE_KEY_GOLD = "save_key_gold";
    static constexpr const char* SAVE_KEY_TOTAL_GOLD = "save_key_total_gold";

    void Load();
    // Both values, at every flush.
    void Save() const;

    const BigNumber& Gold() const { return m_gold; }
    const BigNumber& Total() const { return m_total; }
    // Adds to the gold and the total; an amount that is not finite, or would make either so, is refused
    // with a log line and changes nothing.
    void Add(const BigNumber& amount);
    // The same refusal as Add; the total stays.
    void Reduce(const BigNumber& amount);
    // Strictly more gold than val.
    bool IsEnough(const BigNumber& val) const;
    // Pays val, or logs "gold is not enough!!!" and changes nothing.
    bool Use(const BigNumber& val);
    // Gold 0, written at once; the total stays.
    void Clear();
    // Sends GE_GOLD_CHANGED when the gold changed since the last call.
    void AnnounceChange();

private:
    static bool IsFiniteAmount(const BigNumber& amount, const BigNumber& gold, const BigNumber& total);

    BigNumber m_gold;
    BigNumber m_total;
    bool m_changed = false;
};
