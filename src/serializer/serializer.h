// The data layer: every data file is read and written through these.
#pragma once

#include "serializer/config.h"
#include "serializer/document.h"
#include "serializer/element.h"
#include "serializer/exception.h"
#include "serializer/serializable.h"
