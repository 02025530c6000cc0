#pragma once

#include <memory>
#include <string>

#include "layout/SpriteDecoder.h"
#include "support/EngineFixture.h"

// A fresh engine, an empty layout cache and the default pixel format, before and after.
class LayoutFixture : public EngineFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text to NAME.sprite in the scratch folder; answers the layout's absolute name
    // (without extension).
    std::string writeLayout(const std::string& name, const std::string& text);
    // Decodes text as a layout file.
    std::unique_ptr<SpriteDecoder> decodeText(const std::string& text);
    // The hand-written fixture of tests/data, copied with a sheet picture drawn for it.
    std::string fixtureLayout();

    static std::string fixturePath() { return std::string(TEMBOLARIA_TEST_DATA) + "/layout/fixture.sprite"; }
};
