// The banner that warns the player while saves fail: hidden while they work, shown from the first
// refused flush, hidden again after the next good one.

#include "ui/main/SaveWarningView.h"

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

const std::string BANNER = "SaveWarningView";

// A store whose disk can be made to refuse every flush.
class RefusingStore : public engine::MemoryPrefsStore
{
public:
    bool Flush() override { return !refuse && engine::MemoryPrefsStore::Flush(); }
    bool refuse = false;
};

class SaveWarningViewTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        engine::Runtime::SetPrefs(m_store);
    }
    std::shared_ptr<RefusingStore> m_store = std::make_shared<RefusingStore>();
};

TEST_F(SaveWarningViewTest, ShownWhileFlushesFailAndGoneAfterAGoodOne)
{
    // Regression: a full disk made every flush fail and nothing on screen said so. The disk fills
    // mid-game: the next flush is refused and the banner says progress is not being saved; once the disk
    // takes writes again the retried flush succeeds and the banner goes.
    StartGame();
    EXPECT_FALSE(Visible(BANNER));

    m_store->refuse = true;
    MainManager::Instance().AddGold(BigNumber(5.0, 0));
    SaveDataTools::Save();
    EXPECT_TRUE(SaveDataTools::SavesFailing());
    EXPECT_TRUE(Visible(BANNER));
    EXPECT_EQ(Text(BANNER + "/Text"), Language::GetContent("ui_save_failing"));
    EXPECT_FALSE(Text(BANNER + "/Text").empty());
    Play(2.0);
    EXPECT_TRUE(Visible(BANNER)) << "the retries fail as well";

    m_store->refuse = false;
    Play(2.0);
    EXPECT_FALSE(SaveDataTools::SavesFailing());
    EXPECT_FALSE(Visible(BANNER));
}

} // namespace
