#pragma once

namespace talmira {

/// The codes that procedures hand back; 0 is success.
struct ErrorCode {
    enum : int {
        OrderNotProgrammable = 230,
        OrderNotActive = 231,
        OrderHasPendingLines = 234,
        OrderNotDraft = 236,
        OrderHasStartedLines = 238,
        FulfilmentInFuture = 241,
        LineNotAdvanced = 460,
        TemplateOperationMismatch = 10260,
        TemplateParameterMismatch = 10261,
        TemplateUnbalanced = 10262,
        TemplateParameterMissing = 10263,
        TemplateNotFound = 10264,
        UnknownProductType = 10321,
        UnknownSpecificationType = 10322,
        UnknownOperationType = 10324,
        NoDefaultMovementTypes = 10381,
    };
};

} // namespace talmira
