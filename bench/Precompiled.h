#pragma once
// Headers most benchmark files include, compiled once into the precompiled header of
// the benchmark program (bench/CMakeLists.txt). Each file still includes what
// it uses.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "Orvane4_4.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
