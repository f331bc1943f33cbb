#pragma once

// The general helpers that every window calls.
#include "core/FileHelpers.h"
#include "core/SqlHelpers.h"
#include "core/TextHelpers.h"
#include "core/mdlQueue.h"
#include "framework/FieldRules.h"
#include "framework/WindowHelpers.h"
#include "platform/db/SqlText.h"
