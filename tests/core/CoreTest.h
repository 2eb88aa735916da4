#pragma once
// Fixture for the core suites: every case starts with every static reset (no singletons, a clean save
// flag, no unit-name lookup...) and fresh engine services (fake clock at 2026-01-01 12:00:00, seed 1,
// empty in-memory store).

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"

#include <gtest/gtest.h>
#include <memory>

class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock = engine::StaticResets::ResetAll();
        engine::Log::SetConsole(false);
    }

    std::shared_ptr<engine::FakeClock> m_clock;
};
