The canvas on the screen (technique "Paint"). Stage 0 holds the painted
canvas: paper in its colour with alpha 0, paint blended over it, alpha
growing with every dab (so alpha is how thick the paint lies).

The relief is a height field: the paper's own light and shade (its weave and
grain, from the colour) plus the paint's body (alpha times
g_paintColorFactor, so paint stands above the paper). It is lit from the
upper left; g_bumpColorFactor sets how strongly the relief shades the
colour, and g_flip is the sign of the texture's v against the screen's y.
g_bgColor is the light on the canvas in halves (2 = full white light),
g_canvasBrightness a plain brightness. g_fTime (seconds) is unused.

The canvas may be painted on only part of its texture, its lower left
corner (a smaller picture on a slow renderer): g_canvasArea.xy is the share
of the texture's width and height that was painted, and every read stays
half a texel inside it (g_canvasArea.zw is that upper bound), so the
stretched picture takes no colour from the unpainted texels beside it.

@common
uniform mat4 g_mWorldViewProjection;
uniform vec4 g_canvasArea;

@technique Paint
@pass P0
@vertex
in vec3 a_position;
in vec2 a_texCoord0;
out vec2 v_uv;
void main() {
  v_uv = a_texCoord0 * g_canvasArea.xy;
  gl_Position = d3dToGlClip(g_mWorldViewProjection * vec4(a_position, 1.0));
}
@fragment
uniform sampler2D g_canvasTexture;
uniform float g_fTime;
uniform float g_flip;
uniform vec4 g_bgColor;
uniform float g_canvasBrightness;
uniform float g_paintColorFactor;
uniform float g_bumpColorFactor;
in vec2 v_uv;
out vec4 colour;

// How far the paper's shading and the paint's body stand out, in relief
// units per unit of brightness and of alpha times g_paintColorFactor.
const float paperRelief = 0.3;
const float paintRelief = 0.22;

float reliefOf(vec4 canvas) {
  float paper = dot(canvas.rgb, vec3(0.299, 0.587, 0.114));
  // Under thick paint the paper's weave fades out.
  return paperRelief * paper * (1.0 - 0.7 * canvas.a) + paintRelief * canvas.a * g_paintColorFactor;
}

vec4 canvasAt(vec2 uv, vec2 texel) {
  return texture(g_canvasTexture, clamp(uv, 0.5 * texel, g_canvasArea.zw));
}

void main() {
  vec2 texel = 1.0 / vec2(textureSize(g_canvasTexture, 0));
  vec4 canvas = canvasAt(v_uv, texel);
  float here = reliefOf(canvas);
  float right = reliefOf(canvasAt(v_uv + vec2(texel.x, 0.0), texel));
  float down = reliefOf(canvasAt(v_uv + vec2(0.0, texel.y), texel));
  // Slopes in screen terms: x to the right, y upward; the normal is
  // (-slope * g_bumpColorFactor, 1), made unit length.
  vec2 tilt = -vec2(right - here, (down - here) * g_flip) * g_bumpColorFactor;
  float unit = inversesqrt(dot(tilt, tilt) + 1.0);
  vec3 normal = vec3(tilt, 1.0) * unit;
  const vec3 light = vec3(-0.55, 0.65, 0.55) / length(vec3(-0.55, 0.65, 0.55));
  float facing = dot(normal, light);
  float lit = facing / light.z;
  // Paint catches a little gloss on the crests that face the light: the
  // light reflected straight at the viewer, to the 24th power.
  float g = max(2.0 * facing * normal.z - light.z, 0.0);
  float g3 = g * g * g;
  float g12 = g3 * g3 * g3 * g3;
  float gloss = g12 * g12 * canvas.a;
  vec3 shaded = canvas.rgb * mix(1.0, lit, 0.85) + vec3(0.35 * gloss);
  colour = vec4(shaded * g_bgColor.rgb * 0.5 * g_canvasBrightness, 1.0);
}
