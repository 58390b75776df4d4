The moving grain of the canvas. Drawn over the whole canvas with blending
off: the canvas picture (g_inputBgTexture), shown texel for texel, lightened
and darkened by a grain that two noise layers (g_inputNoiseTexture, each
channel its own fractal noise) and the permutation hash
(g_inputNoisePermTexture) make. g_noisePhase0 drifts the grain across the
canvas, g_noisePhase1 turns it over in place; both grow with the music. The
vertex colour (colour 2 of the palette) warms the paper a touch. Alpha 0:
nothing is painted yet (the canvas effect reads painted areas from alpha).

@common
uniform mat4 g_worldViewProjection;

@technique Grain
@pass P0
@vertex
in vec3 a_position;
in vec4 a_colour;
out vec2 v_canvas;
out vec4 v_colour;
void main() {
  vec4 clip = g_worldViewProjection * vec4(a_position, 1.0);
  gl_Position = d3dToGlClip(clip);
  // Where the vertex lands on the canvas, 0..1 from the top left: the
  // picture is laid over the canvas whatever the quad's own coordinates.
  v_canvas = vec2(0.5 + 0.5 * clip.x / clip.w, 0.5 - 0.5 * clip.y / clip.w);
  v_colour = a_colour;
}
@fragment
uniform sampler2D g_inputBgTexture;
uniform sampler2D g_inputNoiseTexture;
uniform sampler2D g_inputNoisePermTexture;
uniform float g_noisePhase0;
uniform float g_noisePhase1;
in vec2 v_canvas;
in vec4 v_colour;
out vec4 colour;
void main() {
  vec3 paper = texture(g_inputBgTexture, v_canvas).rgb;
  // The 256-texel noise tiles four times across and twice down: one noise
  // texel per canvas pixel.
  vec2 p = v_canvas * vec2(4.0, 2.0);
  float drift = g_noisePhase0 * 0.021;
  float turn = g_noisePhase1 * 0.37;
  float a = texture(g_inputNoiseTexture, p + vec2(drift, drift * 0.61)).r;
  float b = texture(g_inputNoiseTexture, p * 1.31 + vec2(-drift * 0.77, drift * 0.43)).g;
  float hash = texture(g_inputNoisePermTexture, p * 0.5 + vec2(turn * 0.013, turn * 0.007)).b;
  // Cross-fade two layers as phase 1 turns, so the grain changes in place.
  float fade = 0.5 + 0.5 * sin(turn + hash * 6.2831853);
  float grain = mix(a, b, fade) - 0.5;
  vec3 tinted = paper * mix(vec3(1.0), v_colour.rgb / max(max(v_colour.r, v_colour.g), max(v_colour.b, 0.01)), 0.05);
  colour = vec4(tinted * (1.0 + 0.22 * grain), 0.0);
}
