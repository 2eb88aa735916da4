// Tween sequences (move, wait, complete, kill) and looping animations (frames and property loops).

#include "WidgetTestSupport.h"
#include "engine/Image.h"
#include "engine/LoopAnimation.h"
#include "engine/SpriteCache.h"
#include "engine/TweenSequence.h"

using namespace engine;

namespace
{

class WidgetTweenTest : public enginetest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        banner = MakeBox("Banner", MakeCanvas(), 0, -150, 400, 100);
        seq = TweenSequence::On(banner);
    }
    Vec2 Pos() const { return banner->Transform().anchoredPosition; }

    GameObject* banner = nullptr;
    TweenSequence* seq = nullptr;
    int completed = 0;
};

TEST_F(WidgetTweenTest, MoveWaitMoveBackInFrameTime)
{
    // The banner drops in 0.4 s, stays 2 s, goes back in 0.3 s, then the callback runs once.
    seq->Move({0, 204}, 0.4f, Ease::Linear)
        .Wait(2.0f)
        .Move({0, -150}, 0.3f, Ease::Linear)
        .OnComplete([this] { ++completed; });
    seq->Play();
    seq->Advance(0.2f);
    EXPECT_NEAR(Pos().y, -150 + (204 + 150) * 0.5f, 0.01f);
    seq->Advance(0.2f);
    EXPECT_FLOAT_EQ(Pos().y, 204.0f);
    seq->Advance(1.9f);
    EXPECT_FLOAT_EQ(Pos().y, 204.0f) << "still waiting";
    seq->Advance(0.25f); // 0.1 s left of the wait, then 0.15 s into the way back
    EXPECT_NEAR(Pos().y, 204 - (204 + 150) * 0.5f, 0.01f);
    EXPECT_EQ(completed, 0);
    seq->Advance(1.0f);
    EXPECT_FLOAT_EQ(Pos().y, -150.0f);
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_EQ(completed, 1);
    seq->Advance(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(WidgetTweenTest, DefaultEaseStartsFastAndEndsExactly)
{
    // Out-quad: three quarters of the way at half time, exactly at the target at the end.
    seq->Move({0, 50}, 1.0f).Play();
    seq->Advance(0.5f);
    EXPECT_NEAR(Pos().y, -150 + 200 * 0.75f, 0.01f);
    seq->Advance(0.5f);
    EXPECT_FLOAT_EQ(Pos().y, 50.0f);
}

TEST_F(WidgetTweenTest, CompleteJumpsToTheEndAndKillStopsWhereItIs)
{
    // Complete: the last step's end and the callback at once. Kill: frozen mid-way, no callback.
    seq->Move({0, 204}, 0.4f).Wait(2.0f).Move({0, 10}, 0.3f).OnComplete([this] { ++completed; });
    seq->Play();
    seq->Advance(0.1f);
    seq->Complete();
    EXPECT_FLOAT_EQ(Pos().y, 10.0f);
    EXPECT_EQ(completed, 1);
    seq->Complete();
    EXPECT_EQ(completed, 1) << "completing a finished sequence does nothing";

    seq->Play();
    seq->Advance(0.2f);
    Vec2 frozen = Pos();
    seq->Kill();
    seq->Advance(5.0f);
    EXPECT_EQ(Pos(), frozen);
    EXPECT_EQ(completed, 1);
}

TEST_F(WidgetTweenTest, FramesDriveTheSequenceOnlyWhileVisible)
{
    // Played by the frame loop: hidden, the banner does not move.
    seq->Move({0, 0}, 1.0f, Ease::Linear).Play();
    Frames(15); // half a second at 30 fps
    EXPECT_NEAR(Pos().y, -75.0f, 0.5f);
    banner->SetActive(false);
    Frames(30);
    EXPECT_NEAR(Pos().y, -75.0f, 0.5f);
}

TEST_F(WidgetTweenTest, LoopAnimationOfFramesCyclesPausesAndRestarts)
{
    // Three frames at 10 per second: frame 1 at 0.15 s, back to 0 after 0.3 s; pause holds the
    // sprite; restart shows frame 0 again.
    UseTempAssets();
    for (int i = 0; i < 3; ++i)
        WritePngHeader("Image/fx/f" + std::to_string(i), 8, 8);
    auto* image = banner->AddComponent<Image>();
    auto* anim = banner->AddComponent<LoopAnimation>();
    anim->SetFrames({SpriteCache::Load("Image/fx/f0"), SpriteCache::Load("Image/fx/f1"),
                     SpriteCache::Load("Image/fx/f2")},
                    10.0f);
    anim->Restart();
    EXPECT_EQ(image->GetSprite()->path, "Image/fx/f0");
    anim->Advance(0.15f);
    EXPECT_EQ(image->GetSprite()->path, "Image/fx/f1");
    anim->Advance(0.2f);
    EXPECT_EQ(image->GetSprite()->path, "Image/fx/f0");
    anim->Advance(0.1f);
    anim->Pause();
    Frames(10);
    EXPECT_EQ(image->GetSprite()->path, "Image/fx/f1");
    anim->Restart();
    EXPECT_EQ(image->GetSprite()->path, "Image/fx/f0");
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(WidgetTweenTest, PingPongScaleLoopGoesThereAndBack)
{
    // Scale 1 -> 1.2 over 0.5 s and back: the peak at 0.5 s, the start again at 1 s.
    auto* anim = banner->AddComponent<LoopAnimation>();
    anim->SetKind(LoopKind::Scale);
    anim->SetRange({1, 1}, {1.2f, 1.2f}, 0.5f, true);
    anim->Restart();
    anim->Advance(0.25f);
    EXPECT_NEAR(banner->Transform().scale.x, 1.1f, 1e-4f);
    anim->Advance(0.25f);
    EXPECT_NEAR(banner->Transform().scale.x, 1.2f, 1e-4f);
    anim->Advance(0.25f);
    EXPECT_NEAR(banner->Transform().scale.x, 1.1f, 1e-4f);
    anim->Advance(0.25f);
    EXPECT_NEAR(banner->Transform().scale.x, 1.0f, 1e-4f);
}

} // namespace
