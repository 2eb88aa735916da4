#pragma once
// Fixture for the core suites: every case starts with no singletons, fresh engine services (fake clock at
// 2026-01-01 12:00:00, seed 1, empty in-memory store), a clean save flag and no unit-name lookup.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "core/Singletons.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <memory>

class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Singletons::ResetAllForTests();
        m_clock = engine::Runtime::ResetForTests();
        SaveDataTools::ResetForTests();
        BigNumber::SetUnitNames({});
        engine::Log::SetConsole(false);
    }

    std::shared_ptr<engine::FakeClock> m_clock;
};
