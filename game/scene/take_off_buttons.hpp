#pragma once
// The take-off buttons of the reset panel ("Reset dugmici"): each empties one
// accessory layer. A button is the panel's child `child`, named
// "DUGMICI vaderov malecki_" + `number`; its renderer shows while its layer
// is worn.
struct TakeOffButton {
    int number;   // in the button's name
    int layer;    // the model layer it empties
    int child;    // its position among the panel's children
};

inline constexpr TakeOffButton kTakeOffButtons[] = {{11, 8, 0}, {12, 7, 1}, {13, 6, 2}, {14, 4, 3}};

// The button of a name's number, or of a layer; none when there is no such button.
inline const TakeOffButton* takeOffButtonNumbered(int number) {
    for (const auto& b : kTakeOffButtons)
        if (b.number == number) return &b;
    return nullptr;
}

inline const TakeOffButton* takeOffButtonOfLayer(int layer) {
    for (const auto& b : kTakeOffButtons)
        if (b.layer == layer) return &b;
    return nullptr;
}
