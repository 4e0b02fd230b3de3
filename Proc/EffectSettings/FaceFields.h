#pragma once

#include "FieldTable.h"
#include "Proc/Face.h"

#include <utility>

// The tree form of a face: "outline", "eyebrows" {"left", "right"}, "nose" {"vertical",
// "horizontal"}, "eyes" {"left", "right": {"contour", "pupil": {"point"}}}, "mouth" {"outer",
// "inner"} and "framePoints" {"first", "second"}; a contour is {"contour": [points]} and a
// point {"x", "y"}. Written with skipped defaults, each part is left out when it equals the
// default of its kind (a pupil's is (-1, -1)).

template <>
struct PhotoCore::FieldTable<Proc::FacePoint>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(Proc::FacePoint, m_x), KALEON_FIELD(Proc::FacePoint, m_y));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceContour>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::FaceContour, m_contour));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceOutline>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::FaceOutline, m_contour));
};

template <>
struct PhotoCore::FieldTable<Proc::FacePupil>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::FacePupil, m_point));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceEye>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(Proc::FaceEye, m_contour), KALEON_FIELD(Proc::FaceEye, m_pupil));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceEyebrows>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(Proc::FaceEyebrows, m_left), KALEON_FIELD(Proc::FaceEyebrows, m_right));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceNose>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(Proc::FaceNose, m_vertical), KALEON_FIELD(Proc::FaceNose, m_horizontal));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceEyes>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(Proc::FaceEyes, m_left), KALEON_FIELD(Proc::FaceEyes, m_right));
};

template <>
struct PhotoCore::FieldTable<Proc::FaceMouth>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(Proc::FaceMouth, m_outer), KALEON_FIELD(Proc::FaceMouth, m_inner));
};

// The frame points of a face.
template <>
struct PhotoCore::FieldTable<std::pair<Proc::FacePoint, Proc::FacePoint>>
{
    using R = std::pair<Proc::FacePoint, Proc::FacePoint>;
    static constexpr auto kEntries =
        std::make_tuple(MakeField<R>("first", &R::first), MakeField<R>("second", &R::second));
};

template <>
struct PhotoCore::FieldTable<Proc::Face>
{
    using R = Proc::Face;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_outline), KALEON_FIELD(R, m_eyebrows), KALEON_FIELD(R, m_nose),
                        KALEON_FIELD(R, m_eyes), KALEON_FIELD(R, m_mouth), KALEON_FIELD(R, m_framePoints));
};
