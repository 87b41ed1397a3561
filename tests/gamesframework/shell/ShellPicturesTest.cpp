/*
 * Checks what the loading screen and the back button show when their pictures load and when they
 * do not, and how a backdrop is cut from a picture. A shell test first lays out content as bundles
 * and a catalog, then builds the shell, then reads the images and the log. That order matters
 * because the pictures are looked up while the shell is built. The parameterised suite runs one
 * set of expectations over several kinds of unusable content. The backdrop test stands apart and
 * calls MakeBackdrop on a small texture without an engine.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "content/ContentTest.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "gamesframework/shell/Backdrop.h"
#include "gamesframework/shell/GameBackButtonInstaller.h"
#include "gamesframework/shell/GameLoadingScreen.h"
#include "gamesframework/shell/LoadingScreenInstaller.h"
#include "gamesframework/shell/ShellPictures.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/RectTransform.h"
#include "uiframework/ButtonActionInstaller.h"

namespace gamesframework::testing {
namespace {

using platform::LogLevel;

// The tint that leaves a picture's own colours unchanged; a plain colour used in place of a
// picture must differ from it.
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The warning total expected in the parameterised test, 4, has to follow the length of this list.
constexpr const char* kAddresses[] = {ShellPictures::kBackButton, ShellPictures::kLoadingBackground, ShellPictures::kLoadingStatic,
                                      ShellPictures::kLoadingRotating};

// The shell's default loading screen and back button, built over content that each test lays out.
class ShellPicturesTest : public platform::testing::ContentTest {
protected:
    // The scene callback runs when "Entry" is loaded, not here, so screen_ stays unset until
    // BuildShell.
    ShellPicturesTest() {
        RegisterBackButtonCanvasPrefab(engine().Prefabs(), "BackButtonCanvas");
        engine().ApplicationContainer().Install<uiframework::ButtonActionInstaller>();
        engine().Scenes().Register("Entry", [this](platform::SceneBuilder& builder) { screen_ = &BuildLoadingScreen(builder).screen; });
    }

    // The "Shell" bundle, holding a file of the given bytes for each address.
    void AddShellBundle(const std::map<std::string, std::string>& bytesOfAddress) {
        // The files are gathered first because a bundle is added with its whole set in one call;
        // the entries then point each address at its file in it.
        std::map<std::string, std::string> files;
        for (const auto& [address, bytes] : bytesOfAddress) files[address + ".png"] = bytes;
        AddLocalBundle("Shell", files);
        for (const auto& [address, bytes] : bytesOfAddress) AddEntry(address, "texture", "Shell", address + ".png");
        ApplyCatalog();
    }

    // The entry scene's loading screen, then the back button, made as the first component asks for it.
    void BuildShell() {
        engine().GetSceneManager().LoadSceneAsync("Entry");
        // The load is asynchronous, so a frame has to pass before screen_ can be read. If it is
        // still unset, the assertion leaves this helper and no back button is made.
        Step();
        ASSERT_TRUE(screen_);
        backButton_ = &engine().ApplicationContainer().InstantiatePrefabForComponent<BackButtonPresenter>("BackButtonCanvas", nullptr);
        Step();
    }

    // These accessors dereference what BuildShell sets, so they may be called only after it.
    GameLoadingScreen& Screen() { return *screen_; }
    BackButtonPresenter& BackButton() { return *backButton_; }
    glm::vec2 ScreenSize() { return Screen().GetGameObject().GetRectTransform()->Size(); }
    // Needs an image that has a sprite; check the sprite first where a picture may be missing.
    static int WidthOf(const platform::Image& image) { return image.sprite->Texture()->Width(); }

private:
    platform::Ref<GameLoadingScreen> screen_;
    platform::Ref<BackButtonPresenter> backButton_;
};

TEST_F(ShellPicturesTest, WithItsPicturesTheShellShowsThemUntintedCoversTheScreenAndTurnsTheIndicator) {
    // Each picture has its own width (32, 4, 5 and 6), so a width read back from an image tells
    // which picture reached it.
    AddShellBundle({{ShellPictures::kLoadingBackground, Picture(32, 32)},
                    {ShellPictures::kLoadingStatic, Picture(4, 4)},
                    {ShellPictures::kLoadingRotating, Picture(5, 5)},
                    {ShellPictures::kBackButton, Picture(6, 6)}});
    engine().Device().screenWidth = 1024;  // narrower than the picture
    engine().Device().screenHeight = 768;
    BuildShell();

    const platform::Image& mask = *Screen().fadeMask;
    ASSERT_TRUE(mask.sprite);
    const platform::Texture2D& background = *mask.sprite->Texture();
    EXPECT_EQ(background.GetPixel(0, 0).a, 1.0f) << "opaque, clear parts and all";
    EXPECT_EQ(mask.color, kWhite);
    const glm::vec2 maskSize = mask.GetRectTransform().Size();
    const glm::vec2 screenSize = ScreenSize();
    EXPECT_GE(maskSize.x, screenSize.x) << "the picture covers the screen";
    EXPECT_GE(maskSize.y, screenSize.y);
    // Covering without excess means one side fits the screen exactly while the other may run over;
    // the ratio check below rules out reaching this by stretching.
    EXPECT_TRUE(maskSize.x == screenSize.x || maskSize.y == screenSize.y) << "and no more than it must";
    EXPECT_NEAR(maskSize.x / maskSize.y, static_cast<float>(background.Width()) / background.Height(), 0.01f) << "unstretched";

    EXPECT_EQ(WidthOf(*Screen().staticLoadImage), 4);
    EXPECT_EQ(WidthOf(*Screen().rotatingLoadImage), 5);
    // Taken after the shell's first frames, so the comparison below measures the turn of one
    // further frame and not the starting angle.
    const glm::quat turned = Screen().rotatingLoadImage->GetTransform().LocalRotation();
    Step();
    EXPECT_NE(Screen().rotatingLoadImage->GetTransform().LocalRotation(), turned) << "the rotating picture turns every frame";
    EXPECT_EQ(Screen().staticLoadImage->GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    const platform::Image& button = *BackButton().buttonImage;
    EXPECT_EQ(WidthOf(button), 6);
    EXPECT_EQ(button.color, kWhite);
    // One unit right and down from the top left corner is just inside the square, where a round
    // picture would be clear.
    const glm::vec3 topLeft = button.GetRectTransform().WorldCorners()[1];
    EXPECT_TRUE(button.Raycast({topLeft.x + 1.0f, topLeft.y - 1.0f})) << "the whole square takes presses, where the picture is clear too";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Content without the shell's pictures, or with pictures that cannot be read.
enum class UnusableContent { NoCatalog, ABuildWithoutTheShellBundle, FilesThatAreNotPictures };

class ShellWithoutPicturesTest : public ShellPicturesTest, public ::testing::WithParamInterface<UnusableContent> {
protected:
    // Must run before BuildShell. The cases fail at different stages: no catalog at all, a catalog
    // that lacks the shell's addresses, and addresses that lead to bytes no decoder accepts.
    void LayOutContent() {
        switch (GetParam()) {
            case UnusableContent::NoCatalog:
                return;
            case UnusableContent::ABuildWithoutTheShellBundle:
                AddLocalBundle("Other", {{"tree.png", Picture()}});
                AddEntry("tree", "texture", "Other", "tree.png");
                ApplyCatalog();
                return;
            case UnusableContent::FilesThatAreNotPictures: {
                std::map<std::string, std::string> bytesOfAddress;
                for (const char* address : kAddresses) bytesOfAddress[address] = "not a picture";
                AddShellBundle(bytesOfAddress);
                return;
            }
        }
    }
};

TEST_P(ShellWithoutPicturesTest, KeepsThePlainColoursAndNamesEachMissingPictureOnce) {
    LayOutContent();
    BuildShell();

    const platform::Image& mask = *Screen().fadeMask;
    EXPECT_FALSE(mask.sprite);
    EXPECT_NE(mask.color, kWhite) << "a plain colour, not a white screen";
    EXPECT_EQ(mask.color.a, 1.0f);
    // Without a picture there is no aspect to keep, so the mask matches the screen exactly instead
    // of running over one side.
    EXPECT_EQ(mask.GetRectTransform().Size(), ScreenSize());
    EXPECT_FALSE(Screen().staticLoadImage->sprite);
    EXPECT_FALSE(Screen().rotatingLoadImage->sprite);
    EXPECT_FALSE(BackButton().buttonImage->sprite);
    EXPECT_NE(BackButton().buttonImage->color, kWhite);

    // Ten more frames give a lookup repeated per frame the chance to log again, which would push
    // the counts below above one.
    Step(10);
    for (const char* address : kAddresses) {
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'") + address + "' is not available"), 1u) << address;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u) << "once, when the shell is built";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The enumerator's value is the index, so the names must stay in the order of UnusableContent and
// a new enumerator needs a name here.
const char* NameOf(UnusableContent content) {
    constexpr const char* kNames[] = {"NoCatalog", "ABuildWithoutTheShellBundle", "FilesThatAreNotPictures"};
    return kNames[static_cast<int>(content)];
}
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages in
// place of raw bytes.
void PrintTo(UnusableContent content, std::ostream* out) { *out << NameOf(content); }

// The generator's names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, ShellWithoutPicturesTest,
                         ::testing::Values(UnusableContent::NoCatalog, UnusableContent::ABuildWithoutTheShellBundle,
                                           UnusableContent::FilesThatAreNotPictures),
                         [](const ::testing::TestParamInfo<UnusableContent>& info) { return std::string(NameOf(info.param)); });

TEST(ShellBackdrop, TakesTheMiddleInTheAspectGivenAndLaysItOnTheGround) {
    platform::Texture2D picture("picture", 8, 8);
    picture.SetPixel(3, 3, {1.0f, 0.0f, 0.0f, 1.0f});
    picture.SetPixel(4, 4, {1.0f, 1.0f, 1.0f, 0.6f});
    // The half-clear alpha is deliberate: the results must still be opaque and take the ground's
    // colour in full, 0.4 green and not 0.2.
    const platform::Color ground{0.2f, 0.4f, 0.8f, 0.5f};
    struct Case {
        float aspect;
        int width, height;  // of the backdrop
        int left, bottom;   // where it lies in the picture
    };
    // At aspect 2 the 8 by 8 picture keeps its full width and 8 / 2 = 4 rows, starting at row (8 -
    // 4) / 2 = 2. Aspect 0.5 does the same with columns.
    for (const Case& c : {Case{2.0f, 8, 4, 0, 2}, Case{0.5f, 4, 8, 2, 0}, Case{1.0f, 8, 8, 0, 0}}) {
        const std::shared_ptr<platform::Texture2D> backdrop = MakeBackdrop(picture, ground, c.aspect);
        ASSERT_EQ(backdrop->Width(), c.width) << c.aspect;
        ASSERT_EQ(backdrop->Height(), c.height) << c.aspect;
        // Takes picture coordinates and shifts them into the backdrop: in the first case (3, 3) is
        // read at (3, 1). The pixels tested lie inside all three cuts.
        const auto at = [&](int x, int y) { return backdrop->GetPixel(x - c.left, y - c.bottom); };
        EXPECT_EQ(at(3, 3), platform::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "an opaque pixel as it is";
        // White at alpha 0.6 over blue 0.8 gives 0.6 + 0.8 * 0.4 = 0.92; the tolerance is one step
        // of an 8-bit channel.
        EXPECT_NEAR(at(4, 4).b, 0.6f + 0.8f * 0.4f, 1.0f / 255.0f) << "a faint one over the ground";
        EXPECT_EQ(at(4, 4).a, 1.0f);
        EXPECT_NEAR(at(5, 3).g, 0.4f, 1.0f / 255.0f) << "a clear one shows the ground";
        EXPECT_EQ(at(5, 3).a, 1.0f);
    }
}

}  // namespace
}  // namespace gamesframework::testing
