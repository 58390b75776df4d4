The loading screen's moving noise, drawn twice over the loading canvas with
the noise texture (g_inputNoiseTexture): first with the screen blend, as a
faint light veil (vertex colour white scaled by 0.2), then with the
subtractive blend, as dark clouds (plain white, the texture's v reversed).
g_noisePhase0 turns and drifts the noise, g_noisePhase1 drifts a second
layer across it.

@common
uniform mat4 g_worldViewProjection;
uniform float g_noisePhase0;
uniform float g_noisePhase1;

// Two layers of the noise, one turned by phase 0, one drifting with phase 1.
float cloudsAt(sampler2D noise, vec2 uv) {
  float c = cos(g_noisePhase0 * 0.3);
  float s = sin(g_noisePhase0 * 0.3);
  vec2 centred = uv - 0.5;
  vec2 turned = vec2(c * centred.x - s * centred.y, s * centred.x + c * centred.y) + 0.5;
  float a = texture(noise, turned + vec2(g_noisePhase0 * 0.05, 0.0)).r;
  float b = texture(noise, uv * 1.7 + vec2(g_noisePhase1 * 0.03, g_noisePhase1 * -0.02)).r;
  return 0.6 * a + 0.4 * b;
}

@technique Noise
@pass Veil
@vertex
in vec3 a_position;
in vec4 a_colour;
in vec2 a_texCoord0;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_texCoord0;
  v_colour = a_colour;
  gl_Position = d3dToGlClip(g_worldViewProjection * vec4(a_position, 1.0));
}
@fragment
uniform sampler2D g_inputNoiseTexture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 colour;
void main() {
  float clouds = cloudsAt(g_inputNoiseTexture, v_uv);
  // The screen blend takes the source colour twice (source times source):
  // the faint vertex colour is lifted so that the veil shows.
  colour = vec4(clamp(v_colour.rgb * 1.6 * clouds, 0.0, 1.0), 1.0);
}
@pass Shade
@vertex
in vec3 a_position;
in vec4 a_colour;
in vec2 a_texCoord0;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_texCoord0;
  v_colour = a_colour;
  gl_Position = d3dToGlClip(g_worldViewProjection * vec4(a_position, 1.0));
}
@fragment
uniform sampler2D g_inputNoiseTexture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 colour;
void main() {
  float clouds = cloudsAt(g_inputNoiseTexture, v_uv);
  // Only the darker half of the clouds shades, softly.
  float shade = smoothstep(0.5, 0.15, clouds) * 0.45;
  colour = vec4(v_colour.rgb * shade, 1.0);
}
