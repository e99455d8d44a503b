import QtQuick
import Corvalis

EkranGorunumu {
}
