// The fade, text and credits layers drawn on the test display, read back.
#include "render/basic_layers.h"

#include "gl_fixture.h"
#include "render/screen_quad.h"
#include "render/texture_proxy.h"
#include "serializer/document.h"

namespace {

class BasicLayersTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    context.set(&quad);
  }

  template <typename T>
  std::shared_ptr<T> layer(const std::string& xml) {
    auto made = std::make_shared<T>();
    made->setContext(&context);
    Serializer::DocumentMemoryReader document(xml);
    made->read(*document.nextChild());
    return made;
  }

  // The picture after the layer is drawn over a white frame.
  uint32_t overWhite(State& drawn) {
    ember::beginFrame();
    ember::clearFrame(0xFFFFFFFF, -1);
    drawn.render();
    // The colour seen; what the blending leaves in the target's alpha is not.
    return pixel(testDisplaySize / 2, testDisplaySize / 2) | 0xFF000000;
  }

  ember::ScreenQuad quad;
  ShowContext context;
};

TEST_F(BasicLayersTest, AFadeWashesFromItsStartColourToItsEnd) {
  auto fade = layer<Fade>("<layer><length>2000</length><start>#FF000000</start>"
                          "<end>#00000000</end></layer>");
  struct Case {
    int32_t elapsed;
    uint32_t colour;  // of the wash
    uint32_t seen;    // over white
  };
  const Case cases[] = {{0, 0xFF000000, 0xFF000000},
                        {1000, 0x7F000000, 0xFF808080},
                        {1990, 0x01000000, 0xFFFEFEFE}};
  for (const Case& c : cases) {
    fade->elapsed = c.elapsed;
    EXPECT_EQ(fade->colourAt(), c.colour) << c.elapsed;
    EXPECT_COLOUR(c.seen, overWhite(*fade));
  }
  // Without a length there is no way through: the start colour, never a
  // division by zero.
  auto endless = layer<Fade>("<layer><start>#80FF0000</start><end>#FF00FF00</end></layer>");
  endless->elapsed = 5000;
  EXPECT_EQ(endless->colourAt(), 0x80FF0000u);
}

TEST_F(BasicLayersTest, ATextLayerKeepsItsTextAndShowsNothing) {
  auto text = layer<TextLayer>("<layer><text>Grüße</text></layer>");
  EXPECT_EQ(text->text, L"Grüße");
  auto child = layer<Fade>("<layer><length>100</length><start>#FFFF0000</start></layer>");
  text->addChild(child);
  text->start(1000);
  child->start(1000);
  EXPECT_COLOUR(0xFFFFFFFF, overWhite(*text));
}

TEST_F(BasicLayersTest, CreditsFadeInOverFiveSecondsAndOutOverTheLastTen) {
  auto credits = layer<EndCredtits>("<layer><length>30000</length></layer>");
  struct Case {
    int32_t length, elapsed;
    float fade;
  };
  const Case cases[] = {{30000, 0, 1.0f / 5000}, {30000, 2499, 0.5f},  {30000, 10000, 1.0f},
                        {30000, 25000, 0.5f},     {8000, 0, 0.8f},      {8000, 4000, 0.4f}};
  for (const Case& c : cases) {
    credits->length = c.length;
    credits->elapsed = c.elapsed;
    EXPECT_NEAR(credits->fadeAt(), c.fade, 1e-4) << c.length << " " << c.elapsed;
  }
}

TEST_F(BasicLayersTest, CreditsShowTheirPictureOnceItHasLoaded) {
  auto credits = layer<EndCredtits>("<layer><length>30000</length></layer>");
  auto child = layer<Fade>("<layer><length>100</length><start>#FF0000FF</start></layer>");
  credits->addChild(child);
  credits->start(1000);
  child->start(1000);
  credits->elapsed = 10000;
  // No picture yet: only the children.
  EXPECT_COLOUR(0xFF0000FF, overWhite(*credits));
  // A red picture at 80 % brightness and 80 % opacity over the blue child:
  // 0.8 x 0.8 x 255 red, 0.2 x 255 blue.
  credits->picture = std::make_shared<ember::TextureProxy>(nullptr, solidTexture(0xFFFF0000));
  EXPECT_COLOUR(0xFFA30033, overWhite(*credits));
}

}  // namespace
