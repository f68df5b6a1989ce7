#pragma once
// One-line shortcuts of the interface code: the 3D text, sprite renderer or
// animator of an object (nullptr when the object is none or has no such part).
namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
class TextMesh;
}

struct Extensions {
    static eng::TextMesh* TextMesh(const eng::GameObject* x);
    static eng::TextMesh* TextMesh(const eng::GameObject& x) { return TextMesh(&x); }
    static eng::SpriteRenderer* SpriteRenderer(const eng::GameObject* x);
    static eng::SpriteRenderer* SpriteRenderer(const eng::GameObject& x) { return SpriteRenderer(&x); }
    static eng::Animator* Animator(const eng::GameObject* x);
    static eng::Animator* Animator(const eng::GameObject& x) { return Animator(&x); }
};
