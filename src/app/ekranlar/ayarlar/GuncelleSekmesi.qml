import QtQuick
import Corvalis

// The update tab: the update panel.
AyarSekmesi {
    id: t

    GuncellePaneliGorunumu {
        width: parent ? parent.width : implicitWidth
        d: t.d.guncellePaneli
        s: t.s
        odak: t.d.icerikte ? t.d.odakSutun : -1
        onSecildi: (sira) => t.d.odakla(0, sira)
    }
}
