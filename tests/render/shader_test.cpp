/*
 * Tests that an effect file, split into sections by @ markers, loads into a shader whose
 * techniques, passes and named parameters control drawing, and that any failed load leaves the
 * shader unloaded and doing nothing. Each test writes the effect text into a temporary directory,
 * loads it by relative name and reads back pixels. The calls run in a fixed order: load, set
 * parameters, begin, beginPass, draw, then endPass and end. A parameter changed inside a pass is
 * committed before the next draw. Outside begin and end, draws go through the built-in shader.
 */
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/platform.h"
#include "render/gl_shader.h"
#include "render/picture.h"
#include "render/screen_projection.h"
#include "render/vela_texture.h"
#include "support/temp_dir.h"

using ShaderTest = RenderTest;

namespace {

// Two techniques of one pass each share the @common uniform. The broken texts at the end show the
// rules: a stage belongs to a pass, a pass belongs to a technique, and a pass has both a vertex
// and a fragment stage.
constexpr const char* effectText = R"(A test effect: two techniques.
@common
uniform mat4 g_mWorldViewProjection;
@technique Solid
@pass P0
@vertex
in vec3 a_position;
void main() { gl_Position = d3dToGlClip(g_mWorldViewProjection * vec4(a_position, 1.0)); }
@fragment
uniform vec4 g_colour;
out vec4 colour;
void main() { colour = g_colour; }
@technique Textured
@pass P0
@vertex
in vec3 a_position;
in vec2 a_texCoord0;
out vec2 uv;
void main() {
  uv = a_texCoord0;
  gl_Position = d3dToGlClip(g_mWorldViewProjection * vec4(a_position, 1.0));
}
@fragment
uniform sampler2D g_inputTexture;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(g_inputTexture, uv); }
)";

}  // namespace

TEST_F(ShaderTest, AnEffectDrawsWithItsTechniqueAndParameters) {
  TempDir dir;
  dir.write("test.fx", effectText);
  ember::GlShader shader;
  shader.load("test.fx");
  ASSERT_TRUE(shader.isLoaded());
  // The fixture's current projection is used as the world-view-projection, so the rectangle
  // coordinates below land on the same pixels as with the built-in shader.
  glm::mat4 projection = ember::currentTransform(ember::TRANSFORM_PROJECTION);
  shader.setMatrix("g_mWorldViewProjection", projection);
  shader.setVector("g_colour", glm::vec4(0, 0, 1, 1));
  // begin gives 1, the pass count, because Solid, the first technique in the text, is current
  // after loading with no setTechnique call.
  ASSERT_EQ(shader.begin(), 1);
  shader.beginPass(0);
  drawRect(0, 0, 32, 64, 0xFFFFFFFF);
  // Changing a parameter in the middle of a pass only reaches the second rectangle after
  // commitChanges; the green pixel at (40, 5) shows that it did.
  shader.setVector("g_colour", glm::vec4(0, 1, 0, 1));
  shader.commitChanges();
  drawRect(32, 0, 32, 64, 0xFFFFFFFF);
  shader.endPass();
  shader.end();
  // Both rectangles are drawn with a white vertex colour, yet they come out blue and green, so the
  // fragment stage uses only g_colour.
  EXPECT_COLOUR(0xFF0000FF, pixel(5, 5));
  EXPECT_COLOUR(0xFF00FF00, pixel(40, 5));

  // After the pass, draws go through the built-in shader again.
  drawRect(0, 0, 8, 8, 0xFFFF0000);
  EXPECT_COLOUR(0xFFFF0000, pixel(2, 2));

  // setTechnique gives 0 on a known name and -1 on an unknown one. The failed call leaves Textured
  // current, as the yellow result below shows.
  EXPECT_EQ(shader.setTechnique("Textured"), 0);
  EXPECT_EQ(shader.setTechnique("Missing"), -1);
  shader.setTexture("g_inputTexture", solidTexture(0xFFFFFF00));
  shader.begin();
  shader.beginPass(0);
  drawRect(0, 32, 64, 32, 0xFFFFFFFF);
  shader.endPass();
  shader.end();
  EXPECT_COLOUR(0xFFFFFF00, pixel(5, 40));
}

TEST_F(ShaderTest, ACompileErrorLeavesTheShaderUnloadedAndDoingNothing) {
  TempDir dir;
  std::string broken = effectText;
  // 18 is the length of the searched statement, so only that statement loses its semicolon and the
  // fragment stage no longer compiles.
  broken.replace(broken.find("colour = g_colour;"), 18, "colour = g_colour");  // no ';'
  dir.write("broken.fx", broken);
  ember::GlShader shader;
  EXPECT_EQ(shader.begin(), -1);  // never loaded
  shader.reload();                // no path: nothing
  EXPECT_FALSE(shader.isLoaded());

  dir.write("good.fx", effectText);
  shader.load("good.fx");
  ASSERT_TRUE(shader.isLoaded());
  testing::internal::CaptureStderr();
  // The failed compile is written to stderr with the file's name and posts a quit request, and the
  // effect loaded before it is gone as well.
  shader.load("broken.fx");  // a failed reload drops the earlier effect
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("Shader compile error."), std::string::npos);
  EXPECT_NE(report.find("broken.fx"), std::string::npos);
  EXPECT_TRUE(platform::quitPosted());
  EXPECT_FALSE(shader.isLoaded());
  EXPECT_EQ(shader.begin(), -1);
  // With nothing loaded, beginPass with any index, including a negative one, does nothing, and the
  // draw below still shows its own colour.
  shader.beginPass(-1);
  shader.beginPass(0);
  drawRect(0, 0, 8, 8, 0xFFFF0000);  // the built-in shader still draws
  EXPECT_COLOUR(0xFFFF0000, pixel(2, 2));

  // These texts are missing in turn any section at all, a pass around a stage, a technique around
  // a pass and a fragment stage, and the last uses an unknown marker. Each is refused.
  for (const char* text : {"no sections at all", "@technique T\n@vertex\n", "@pass P\n",
                           "@technique T\n@pass P\n@vertex\nvoid main(){}\n", "@bogus\n"}) {
    dir.write("bad.fx", text);
    testing::internal::CaptureStderr();
    shader.load("bad.fx");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shader.isLoaded()) << text;
  }
}
