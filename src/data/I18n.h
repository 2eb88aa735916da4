#pragma once
// Gives a fixed label of a screen its localised text: when its object is first active it finds the text
// label on the same object and sets it to the text of m_key (no parameters). It does not refresh later.

#include "engine/Component.h"
#include "engine/FieldVisitor.h"

#include <string>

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

    // Layouts set the key through the label's "i18n" entry (the type registers as "I18n").
    void Fields(engine::FieldVisitor& f) { f("m_key", m_key); }

    void Awake() override;
    // Only when Awake found no label yet (the label was added after this component on a live object).
    void Start() override;

    std::string m_key;
    engine::Label* m_text = nullptr;

private:
    bool Apply();
};
