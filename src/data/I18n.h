#pragma once
// Gives a fixed label of a screen its localised text: when its object is first active it finds the text
// label on the same object and sets it to the text of m_key (no parameters). RefreshAll sets every live
// one again, for a change of language while the game runs.

#include "engine/Component.h"
#include "engine/FieldVisitor.h"

#include <string>
#include <vector>

namespace engine
{
class Label;
}

class I18n : public engine::CloneableComponent<I18n>
{
public:
    explicit I18n(std::string key = {}) : m_key(std::move(key)) {}
    // A copy keeps the key; it finds its own label when it wakes.
    I18n(const I18n& other) : engine::CloneableComponent<I18n>(other), m_key(other.m_key) {}
    I18n& operator=(const I18n&) = delete;
    ~I18n() override;

    // Layouts set the key through the label's "i18n" entry (the type registers as "I18n").
    void Fields(engine::FieldVisitor& f) { f("m_key", m_key); }

    void Awake() override;
    // Only when Awake found no label yet (the label was added after this component on a live object).
    void Start() override;

    // Another key for the label, its text set at once (and again on a change of language).
    void SetKey(std::string key)
    {
        m_key = std::move(key);
        Apply();
    }

    // Every label that found its text, set again in the current language.
    static void RefreshAll();

    std::string m_key;
    engine::Label* m_text = nullptr;

private:
    bool Apply();

    // The components whose label is set, so a language change reaches them without a scene walk.
    static std::vector<I18n*> s_live;
};
