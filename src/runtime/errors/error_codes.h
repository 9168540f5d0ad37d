/*
 * Numbers the failures that procedures return as a plain int, so that a caller can test for
 * non-zero and pseterror can find the text by the number.
 */
#pragma once

namespace talmira {

/// The codes that procedures hand back; 0 is success.
struct ErrorCode {
    // Unscoped inside a struct: the names need the prefix ErrorCode::, yet convert to int without
    // a cast, as pseterror and recordError take them.
    enum : int {
        OrderNotProgrammable = 230,
        OrderNotActive = 231,
        OrderHasPendingLines = 234,
        OrderNotDraft = 236,
        OrderHasStartedLines = 238,
        FulfilmentInFuture = 241,
        OrderNotFound = 250,
        OrderNotCreated = 251,
        LineNotFound = 252,
        LineNotPending = 253,
        LineNotDraft = 254,
        LineInUse = 255,
        LineIncomplete = 256,
        TooManyLines = 257,
        OrderInterrupted = 258,
        /// Another station stored a change to what an action acts on while the action waited for it.
        ChangedElsewhere = 259,
        WrongPlace = 270,
        LotNotThere = 271,
        WrongQuantity = 272,
        NotEnoughWine = 273,
        OverCapacity = 274,
        ContainerTaken = 275,
        UnitsDoNotConvert = 276,
        LocationTaken = 277,
        LaterMoves = 278,
        NoMapCode = 279,
        UnknownProduct = 280,
        SampleNotFound = 300,
        SampleCancelled = 301,
        SampleFurtherOn = 302,
        SampleLineNotFound = 303,
        LineNotAdvanced = 460,
        TemplateOperationMismatch = 10260,
        TemplateParameterMismatch = 10261,
        TemplateUnbalanced = 10262,
        TemplateParameterMissing = 10263,
        TemplateNotFound = 10264,
        TemplateUnknownCommand = 10265,
        TemplateNotRunnable = 10266,
        TemplateTaken = 10267,
        // This code and the next two are recorded at ErrorLevel::Program; the others that have a
        // text of their own are at User level.
        UnknownProductType = 10321,
        UnknownSpecificationType = 10322,
        UnknownOperationType = 10324,
        NoDefaultMovementTypes = 10381,
        PartBeingEdited = 10401,
        // Another station took the part during the edit, whereas PartBeingEdited says that it is
        // already open there.
        PartLockLost = 10402,
        FormulaFailed = 10403,
        PartNoLongerDraft = 10404,
    };
};

} // namespace talmira
