import QtQuick
import Corvalis

// The selection gradient (selected category row, menu entry, settings tab): deep to dark accent, left to right.
Gradient {
    orientation: Gradient.Horizontal
    GradientStop { position: 0.0; color: Tema.secimBas }
    GradientStop { position: 1.0; color: Tema.secimSon }
}
