Brush dabs. Each vertex is one corner of a dab square: a_position holds the
corner (-1 or +1 in x and y), a_normal the dab centre in view space,
a_texCoord0 the corner's brush texture coordinates and a_texCoord1 the dab's
size and rotation. The corner is turned by the rotation, scaled by the size,
placed around the centre in view space and projected by
g_mWorldViewProjection (the projection only). The colour is the brush
texture (stage 0) times the dab colour; the bristles in the brush's alpha
also darken the paint a little where they are thin, so a dab shows streaks
and not one flat tint.

@common
uniform mat4 g_mWorldViewProjection;
uniform mat4 g_mIdentity;

@technique PaintStrokePics
@pass P0
@vertex
in vec3 a_position;
in vec3 a_normal;
in vec4 a_colour;
in vec2 a_texCoord0;
in vec2 a_texCoord1;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  float size = a_texCoord1.x;
  float c = cos(a_texCoord1.y);
  float s = sin(a_texCoord1.y);
  vec2 corner = vec2(c * a_position.x - s * a_position.y, s * a_position.x + c * a_position.y);
  vec4 viewPosition = g_mIdentity * vec4(a_normal + vec3(corner * size, 0.0), 1.0);
  gl_Position = d3dToGlClip(g_mWorldViewProjection * viewPosition);
  v_uv = a_texCoord0;
  v_colour = a_colour;
}
@fragment
uniform sampler2D g_brushTexture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 colour;
void main() {
  vec4 brush = texture(g_brushTexture, v_uv);
  float streak = mix(0.82, 1.0, brush.a);
  colour = vec4(brush.rgb * v_colour.rgb * streak, brush.a * v_colour.a);
}
