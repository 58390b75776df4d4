// The parts of a person's painting, one function each, in the order they
// are laid (later strokes cover earlier ones).
#pragma once

#include "art_random.h"
#include "paint/stroke_object.h"
#include "person.h"

void paintBackHair(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                   ArtRandom& random);
void paintClothes(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                  ArtRandom& random);
void paintHead(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random);
void paintFeatures(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                   ArtRandom& random);
void paintHair(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random);
void paintMouth(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                ArtRandom& random);
void paintArms(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random);
