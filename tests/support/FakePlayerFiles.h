#pragma once
// The browser page's files for tests: what the game offered as a download is kept, and a file the
// "player" chooses in the picker is written where the game asked before the game is told.

#include "platform/IPlayerFiles.h"
#include "support/PrefsFiles.h"

#include <gtest/gtest.h>
#include <string>

class FakePlayerFiles : public platform::IPlayerFiles
{
public:
    bool PathsTyped() const override { return false; }
    bool Offer(const std::filesystem::path& file, const std::string& name) override
    {
        offeredName = name;
        offeredBytes = enginetest::ReadBytes(file);
        return takesDownloads;
    }
    void Pick(const std::filesystem::path& target, Picked picked) override
    {
        pickTarget = target;
        m_picked = std::move(picked);
    }
    // As the page does once the player chose a file: its bytes at the target, then the call.
    void Choose(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(m_picked) << "the picker was not opened";
        enginetest::WriteBytes(pickTarget, bytes);
        m_picked(name);
    }
    // A file too large for the page to read: the call with nothing at the target.
    void ChooseUnread(const std::string& name)
    {
        ASSERT_TRUE(m_picked) << "the picker was not opened";
        m_picked(name);
    }

    bool takesDownloads = true;
    std::string offeredName;
    std::string offeredBytes;
    std::filesystem::path pickTarget;

private:
    Picked m_picked;
};
