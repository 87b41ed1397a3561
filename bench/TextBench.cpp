// A canvas of 200 texts of 20 characters at 1920 x 1080 in the library's text font (Comic Neue Bold,
// DejaVu Sans Bold, the CJK fallback), in three cases: (0) no text changes, so every layout is kept
// and drawing only notes its glyphs as used in the atlas; (1) every text changes every frame, so
// each is shaped, laid out and looked up in the atlas again; (2) the texts are disabled, the frame
// the texts add to.
//   TextFrame: whole frames of the software render backend on every core; the pixels of the 3600
//              glyph quads (blended, sampled from the atlas) are most of what the texts add.
//   TextWork:  what the texts themselves do in a frame: the frame on the null backend, then what the
//              canvas painter asks of each text (UpdateGeometry, PopulateMesh).
// Time, heap allocations, glyph atlas lookups that hit and miss, and texts shaped, per frame.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameMeasure.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "platform/text/Font.h"
#include "platform/text/FontSystem.h"
#include "platform/text/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIVertex.h"

namespace {

using namespace platform;

constexpr int kColumns = 8;
constexpr int kRows = 25;
constexpr int kFontSize = 24;

enum class Case { Unchanged, EveryTextChanges, NoTexts };

// The twenty characters of text `index` in frame `frame`.
std::string Caption(int index, int frame) {
    return fmt::format("Score {:05d} Level {:02d}", (index * 7919 + frame * 13) % 100000, index % 100);
}

std::vector<Text*> BuildCanvas() {
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    std::vector<Text*> texts;
    for (int i = 0; i < kColumns * kRows; ++i) {
        RectTransform& rect = canvas.GetGameObject().AddChild("text").AddRectTransform();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({236, 40});
        rect.SetAnchoredPosition({4.0f + 240.0f * static_cast<float>(i % kColumns), -4.0f - 43.0f * static_cast<float>(i / kColumns)});
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.fontSize = kFontSize;
        text.color = Color(1.0f);
        text.SetText(Caption(i, 0));
        texts.push_back(&text);
    }
    return texts;
}

std::shared_ptr<Font> TextFont() {
    return Font::FromFiles(
        "Text", {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"});
}

// Runs `draw` after each frame of the case (new captions first when every text changes), and
// reports the font's glyph lookups and shaping per frame.
template <class Draw>
void MeasureTextFrames(benchmark::State& state, Engine& engine, const Draw& draw) {
    const auto which = static_cast<Case>(state.range(0));
    const std::shared_ptr<Font> font = TextFont();
    engine.Fonts().SetDefaultFont(font);
    const std::vector<Text*> texts = BuildCanvas();
    for (Text* text : texts) text->SetEnabled(which != Case::NoTexts);

    int frame = 0;
    auto step = [&] {
        if (which == Case::EveryTextChanges) {
            for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText(Caption(static_cast<int>(i), frame + 1));
        }
        engine.Step(1.0f / 60.0f);
        draw(texts);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) step();  // every buffer grown, every digit in the atlas

    const GlyphAtlas& atlas = font->AtlasFor(TextMesh::PixelSizeOf(kFontSize, 1.0f));
    const uint64_t hits = atlas.Hits();
    const uint64_t misses = atlas.Misses();
    const uint64_t shaped = font->Statistics().shapedTexts;
    bench::MeasureFrames(state, step);
    const double frames = static_cast<double>(state.iterations());
    state.counters["glyph_hits_per_frame"] = static_cast<double>(atlas.Hits() - hits) / frames;
    state.counters["glyph_misses_per_frame"] = static_cast<double>(atlas.Misses() - misses) / frames;
    state.counters["shaped_texts_per_frame"] = static_cast<double>(font->Statistics().shapedTexts - shaped) / frames;
}

void TextFrame(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>());
    MeasureTextFrames(state, engine, [](const std::vector<Text*>&) {});
}

void TextWork(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    std::vector<UIVertex> vertices;
    MeasureTextFrames(state, engine, [&vertices](const std::vector<Text*>& texts) {
        for (Text* text : texts) {
            if (!text->IsActiveAndEnabled()) continue;
            text->UpdateGeometry();
            vertices.clear();
            text->PopulateMesh(vertices);
        }
        benchmark::DoNotOptimize(vertices.data());
    });
}

BENCHMARK(TextFrame)->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TextWork)->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
