import QtQuick
import Tarnwick

// The square that stands for a sticker while it loads, in a grey of its own shade.
Rectangle {
    property real size: 160
    width: size
    height: size
    radius: 12
    color: Theme.palette.gray
    opacity: 0.15 + Math.random() * 0.15
}
