import QtQuick
import Tarnwick

// An embed's author or footer icon: a round image of `side`, and an empty square of the same size
// while it loads or when it cannot be loaded.
RemoteImage {
    property real side: 24
    width: side
    height: side
    radius: side / 2
}
