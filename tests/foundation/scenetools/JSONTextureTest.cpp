/*
 * Checks that a texture survives the way into JSON and back. The JSON object holds the width, the
 * height and the image as Base64 PNG text. Input without a usable image gives null, while an
 * impossible size raises an error.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureError.h"
#include "foundation/json/JSONTextureExtensions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Tools::Extensions::JSONTextureExtensions;

// Captures the log for the length of a test and resets it afterwards, because the log is shared by
// the whole process.
class JSONTexture : public ::testing::Test {
protected:
    void SetUp() override { log = Engine::Log::CaptureForTests(); }
    void TearDown() override { Engine::Log::ResetForTests(); }
    std::shared_ptr<Engine::CaptureLogSink> log;
};

TEST_F(JSONTexture, RoundTripsThroughBase64Png) {
    Engine::Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    texture.SetPixel(2, 1, Engine::Color(0.0f, 0.0f, 1.0f, 0.5f));
    const auto json = JSONTextureExtensions::ConvertToJSON(texture);
    EXPECT_EQ(JSONObject::ToInt(json->Get("width")), 3);
    EXPECT_EQ(JSONObject::ToInt(json->Get("height")), 2);
    // A PNG starts with 0x89 'P' 'N' 'G', which is "iVBORw" in Base64.
    EXPECT_EQ(JSONObject::ToText(json->Get("texture"))->rfind("iVBORw", 0), 0u);

    const auto back = JSONTextureExtensions::ConvertToTexture2D(json);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 3);
    // The pixels that were never set are compared too.
    EXPECT_EQ(back->GetPixels32(), texture.GetPixels32());
}

TEST_F(JSONTexture, UndecodableImagesGiveNoTexture) {
    EXPECT_EQ(JSONTextureExtensions::ConvertToTexture2D(nullptr), nullptr);
    auto json = std::make_shared<JSONObject>();
    json->Set("width", 2);
    json->Set("height", 2);
    json->Set("texture", "not base64 !");
    EXPECT_EQ(JSONTextureExtensions::ConvertToTexture2D(json), nullptr);
    json->Set("texture", "AAECAw==");  // Base64, but no PNG
    EXPECT_EQ(JSONTextureExtensions::ConvertToTexture2D(json), nullptr);
    // The text is still the one that gave null above, so the bad size wins over the undecodable
    // image.
    json->Set("width", 0);
    EXPECT_THROW(JSONTextureExtensions::ConvertToTexture2D(json), Engine::TextureError);
}

} // namespace
