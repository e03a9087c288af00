#pragma once

#include "controls/ItemGridSetup.h"
#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "core/PageLayout.h"

#include <QFont>
