import QtQuick
import Tarnwick

// An animated GIF attachment, playing without end from the moment it shows, filling exactly the
// `width` × `height` it is given, corners rounded by 8. Only the GIF view's own spinner shows while
// it loads.
AnimatedGifView {
    animating: true
    resetWhenNotAnimating: false
    radius: 8
    clip: true
}
