#include "engine/render/gl/gl_shaders.hpp"

#include <vector>

namespace eng {

namespace {

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// View space looks along +z; x right, y up. Lights are fixed to the camera
// like a photo studio: a warm key from the upper left, a cool fill from the
// right, a rim from behind; a sky/ground ambient keeps shadows soft. The
// light is worked out at the vertices (the figure's meshes are dense enough
// for it to look the same) and the pixels only blend it with the surface
// colour: on a software rasteriser the pixels of a close-up are most of the
// frame's cost.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat3 uNormalMatrix;   // model-view, inverse transposed
out vec3 vLight;   // what multiplies the surface colour
out float vAdd;    // rim and highlight, added
out vec2 vUv;

float wrapped(vec3 n, vec3 l, float w) { return max((dot(n, l) + w) / (1.0 + w), 0.0); }

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 viewPos = (uView * world).xyz;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(-viewPos);
    if (dot(n, v) < 0.0) n = -n;   // two-sided: light the face we see
    const vec3 keyDir = normalize(vec3(-0.55, 0.65, -0.55));
    const vec3 fillDir = normalize(vec3(0.7, 0.15, -0.45));
    vec3 ambient = mix(vec3(0.30, 0.29, 0.30), vec3(0.42, 0.42, 0.45), n.y * 0.5 + 0.5);
    vec3 key = vec3(0.66, 0.63, 0.58) * wrapped(n, keyDir, 0.4);
    vec3 fill = vec3(0.20, 0.22, 0.26) * wrapped(n, fillDir, 0.6);
    // Powers by multiplication: cheaper than pow(), and defined where
    // rounding pushes the base just below zero.
    float edge = clamp(1.0 - dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge * 0.35;
    vec3 h = normalize(keyDir + v);
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2; s2 *= s2; s2 *= s2; s2 *= s2; s2 *= s2;   // ^32
    vLight = ambient + key + fill;
    vAdd = rim + s2 * 0.06;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
precision mediump float;
in vec3 vLight;
in float vAdd;
in vec2 vUv;
uniform vec4 uColor;
#ifdef MAIN_TEXTURE
uniform sampler2D uMainTex;
uniform vec4 uMainST;
#endif
#ifdef DECAL
uniform sampler2D uDecalTex;
uniform vec4 uDecalColor;
#endif
out vec4 fragColor;

void main() {
#ifdef MAIN_TEXTURE
    vec4 base = texture(uMainTex, vUv * uMainST.xy + uMainST.zw) * uColor;
#else
    vec4 base = uColor;
#endif
#ifdef DECAL
    vec4 decal = texture(uDecalTex, vUv) * uDecalColor;
    base.rgb = mix(base.rgb, decal.rgb, decal.a);
#endif
    fragColor = vec4(base.rgb * vLight + vec3(vAdd), base.a);
}
)";

const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uMainST;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv * uMainST.xy + uMainST.zw) * uColor;
}
)";

const char* kDynamicVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kDynamicFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * vColor;
}
)";

// True when the shader or program's `status` is set; otherwise its info log
// goes to `error`.
template <typename GetIv, typename GetLog>
bool succeeded(GLuint object, GLenum status, GetIv getIv, GetLog getLog, std::string& error) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return true;
    std::vector<char> log(2048);
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = log.data();
    return false;
}

// `prelude` goes before `source`: the #version line and any #defines, for
// sources that leave them out.
GLuint compile(GLenum type, const char* prelude, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {prelude, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    if (!succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, error)) {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fsPrelude, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, "", vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fsPrelude, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    if (!succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, error)) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

GlProgram buildProgram(GlProgramKind kind, std::string& error) {
    GlProgram p;
    switch (kind) {
        case GlProgramKind::Lit:
            p.id = link(kLitVertex, "#version 300 es\n#define MAIN_TEXTURE\n#define DECAL\n", kLitFragment, error);
            break;
        case GlProgramKind::LitTextured:
            p.id = link(kLitVertex, "#version 300 es\n#define MAIN_TEXTURE\n", kLitFragment, error);
            break;
        case GlProgramKind::LitPlain: p.id = link(kLitVertex, "#version 300 es\n", kLitFragment, error); break;
        case GlProgramKind::Unlit: p.id = link(kMeshVertex, "", kUnlitFragment, error); break;
        case GlProgramKind::Dynamic: p.id = link(kDynamicVertex, "", kDynamicFragment, error); break;
    }
    if (!p.id) return p;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProj = at("uViewProj");
    p.view = at("uView");
    p.normalMatrix = at("uNormalMatrix");
    p.mainTex = at("uMainTex");
    p.color = at("uColor");
    p.mainST = at("uMainST");
    p.decalTex = at("uDecalTex");
    p.decalColor = at("uDecalColor");
    glUseProgram(p.id);
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
    if (p.decalTex >= 0) glUniform1i(p.decalTex, 1);
    glUseProgram(0);
    return p;
}

}  // namespace eng
