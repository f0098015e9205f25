import QtQuick

// The springy ease of the server rail's pills and tiles.
NumberAnimation {
    duration: 280
    easing.type: Easing.OutBack
    easing.overshoot: 0.8
}
