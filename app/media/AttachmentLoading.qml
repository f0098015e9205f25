import QtQuick

// What an image shows while it loads: a grey tile of a shade drawn at random each time it is made,
// between 0.15 and 0.3 opaque.
Rectangle {
    color: "gray"
    opacity: 0.15 + Math.random() * 0.15
}
