/*
 * Checks how two matchable objects compare their tags and how long their error and success
 * routines run. The helpers build a card with chosen clips, chain tags onto it, and count the
 * frames until a routine ends. A count of 0 means the routine finished as it was started, which is
 * how the tests recognise a clip that is missing or cannot be played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/touch/Matchable.h"
#include "platform/animation/Animation.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using platform::LogLevel;

class MatchableTest : public platform::testing::EngineTest {
protected:
    static std::shared_ptr<platform::AnimationClip> Clip(const char* name) {
        auto clip = std::make_shared<platform::AnimationClip>(name, 0.25f);
        // Doubles the x scale over the clip's 0.25 s, so a final scale of 2 proves that it played
        // to the end.
        clip->SetCurve("", platform::AnimatedProperty::LocalScaleX, platform::AnimationCurve::Linear(0.0f, 1.0f, 0.25f, 2.0f));
        return clip;
    }

    // The fields are set before the object wakes, as a scene would.
    Matchable& MakeMatchable(std::shared_ptr<platform::AnimationClip> error, std::shared_ptr<platform::AnimationClip> success,
                             bool withAnimation = true) {
        platform::GameObject& object = platform::GameObject::Create("Card");
        // Components added to an inactive object do not wake yet. Activating it last lets
        // Matchable find its clips and the Animation in place, as it handles them on waking.
        object.SetActive(false);
        // Automatic play is off so that whatever plays was started by one of the routines.
        if (withAnimation) object.AddComponent<platform::Animation>().playAutomatically = false;
        auto& matchable = object.AddComponent<Matchable>();
        matchable._errorAnimation = std::move(error);
        matchable._successAnimation = std::move(success);
        object.SetActive(true);
        return matchable;
    }

    // Hands back the same object, so calls can be nested to add tags in several rounds.
    static Matchable& WithTags(Matchable& matchable, const std::vector<std::string>& tags) {
        matchable.AddTags(tags);
        return matchable;
    }

    // Frames stepped until the routine ended (0: it ended at once).
    int FramesToEnd(Matchable& matchable, platform::Routine routine) {
        const platform::Coroutine running = matchable.StartCoroutine(std::move(routine));
        int frames = 0;
        // The cap keeps a routine that never ends from hanging the run; it then shows up as a
        // count of 100.
        while (engine().Routines().IsRunning(running) && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MatchableTest, AMatchNeedsACommonTagComparedExactly) {
    struct Case {
        std::vector<std::string> mine;
        std::vector<std::string> theirs;
        bool match;
    };
    // The first pair has "b" against "B" and must not match, as case counts. An empty list matches
    // nothing, not even another empty one.
    const Case cases[] = {
        {{"a", "b"}, {"B", "c"}, false},
        {{"a", "b"}, {"c", "b"}, true},
        {{"a"}, {"a"}, true},
        {{}, {"a"}, false},
        {{"a"}, {}, false},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        Matchable& mine = WithTags(MakeMatchable(nullptr, nullptr), c.mine);
        Matchable& theirs = WithTags(MakeMatchable(nullptr, nullptr), c.theirs);
        EXPECT_EQ(mine.ItsAMatch(theirs), c.match) << ::testing::PrintToString(c.mine) << " / " << ::testing::PrintToString(c.theirs);
        // Asked from both sides, since the answer must not depend on which object is asked.
        EXPECT_EQ(theirs.ItsAMatch(mine), c.match);
    }
    Matchable& grown = WithTags(WithTags(MakeMatchable(nullptr, nullptr), {"x", "y"}), {"x", "z"});
    // Tags are appended as they come: the second "x" is kept, and the order is that of the calls.
    EXPECT_EQ(grown.Tags(), (std::vector<std::string>{"x", "y", "x", "z"}));
}

TEST_F(MatchableTest, TheErrorClipIsAddedUnderItsNameAndBothRoutinesLastAsLongAsTheirClip) {
    Matchable& matchable = MakeMatchable(Clip("shake"), Clip("cheer"));
    auto& animation = *matchable.GetComponent<platform::Animation>();
    ASSERT_NE(animation.GetClip("shake"), nullptr);
    EXPECT_EQ(animation.GetClip("cheer"), nullptr) << "the success clip is not added";

    // The clip ends in the animation step of frame 15 (0.25 s); the routine sees it in frame 16.
    EXPECT_EQ(FramesToEnd(matchable, matchable.OnError()), 16);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(matchable.GetTransform().LocalScale().x, 2.0f);

    EXPECT_EQ(FramesToEnd(matchable, matchable.OnSuccess()), 0) << "the animation does not hold the clip";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cheer"));
    // Once the test adds the clip under its own name, the same routine runs as long as the error
    // one.
    animation.AddClip(matchable._successAnimation, "cheer");
    EXPECT_EQ(FramesToEnd(matchable, matchable.OnSuccess()), 16);
}

TEST_F(MatchableTest, WithoutAClipTheRoutinesEndAtOnceAndWithoutAnAnimationTheyLogAndEnd) {
    Matchable& silent = MakeMatchable(nullptr, nullptr, false);
    EXPECT_EQ(FramesToEnd(silent, silent.OnError()), 0);
    EXPECT_EQ(FramesToEnd(silent, silent.OnSuccess()), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "no clips, so no animation is needed";

    // One clip is enough to need an Animation. The lack is logged first when the object wakes and
    // again, with the clip's name, when the routine tries to play it.
    Matchable& broken = MakeMatchable(Clip("shake"), nullptr, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Matchable on 'Card' has no Animation component; its clips cannot play"));
    EXPECT_EQ(FramesToEnd(broken, broken.OnError()), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Matchable on 'Card' cannot play 'shake'"));
}

}  // namespace
}  // namespace gamesframework
