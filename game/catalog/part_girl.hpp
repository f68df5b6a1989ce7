#pragma once
// One hideable body part of the model and how many worn models cover it.
#include <string>

namespace eng {
class GameObject;
}

struct PartGirl {
    eng::GameObject* gameObject = nullptr;
    std::string name;
    int numOfHide = 0;   // shown exactly when 0
};
